class KorvaneClass {
  List<dynamic>? a;
  KorvaneClassB? b;
  List<List<dynamic>?>? d;

  KorvaneClass({
    this.a,
    this.b,
    this.d,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['a'] != null) {
      a = json['a'] as List;
    }
    b = json['b'] != null ? KorvaneClassB.fromJson(json['b']) : null;
    if (json['d'] != null) {
      d = (json['d'] as List).map((e) => (e as List).toList()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b?.toJson(),
      'd': d,
    };
  }
}

class KorvaneClassB {
  List<dynamic>? c;

  KorvaneClassB({
    this.c,
  });

  KorvaneClassB.fromJson(Map<String, dynamic> json) {
    if (json['c'] != null) {
      c = json['c'] as List;
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'c': c,
    };
  }
}
