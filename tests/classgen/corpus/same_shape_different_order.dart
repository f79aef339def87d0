class KorvaneClass {
  KorvaneClassA? a;
  KorvaneClassA? b;

  KorvaneClass({
    this.a,
    this.b,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    a = json['a'] != null ? KorvaneClassA.fromJson(json['a']) : null;
    b = json['b'] != null ? KorvaneClassA.fromJson(json['b']) : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a?.toJson(),
      'b': b?.toJson(),
    };
  }
}

class KorvaneClassA {
  int? x;
  String? y;

  KorvaneClassA({
    this.x,
    this.y,
  });

  KorvaneClassA.fromJson(Map<String, dynamic> json) {
    x = json['x'];
    y = json['y']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'x': x,
      'y': y,
    };
  }
}
