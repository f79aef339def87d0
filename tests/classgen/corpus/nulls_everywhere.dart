class KorvaneClass {
  dynamic a;
  List<dynamic>? b;
  KorvaneClassC? c;
  List<int>? e;
  List<KorvaneClassF>? f;

  KorvaneClass({
    this.a,
    this.b,
    this.c,
    this.e,
    this.f,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    a = json['a'];
    if (json['b'] != null) {
      b = json['b'] as List;
    }
    c = json['c'] != null ? KorvaneClassC.fromJson(json['c']) : null;
    if (json['e'] != null) {
      e = (json['e'] as List).map<int>((e) => e as int).toList();
    }
    if (json['f'] != null) {
      f = (json['f'] as List).map((e) => KorvaneClassF.fromJson(e)).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b,
      'c': c?.toJson(),
      'e': e,
      'f': f?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassC {
  dynamic d;

  KorvaneClassC({
    this.d,
  });

  KorvaneClassC.fromJson(Map<String, dynamic> json) {
    d = json['d'];
  }

  Map<String, dynamic> toJson() {
    return {
      'd': d,
    };
  }
}

class KorvaneClassF {
  String? g;

  KorvaneClassF({
    this.g,
  });

  KorvaneClassF.fromJson(Map<String, dynamic> json) {
    g = json['g']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'g': g,
    };
  }
}
