class KorvaneClass {
  String? alpha;
  KorvaneClassMid? mid;
  int? zeta;

  KorvaneClass({
    this.alpha,
    this.mid,
    this.zeta,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      alpha: json['alpha']?.toString(),
      mid: json['mid'] != null ? KorvaneClassMid.fromJson(json['mid']) : null,
      zeta: json['zeta'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'alpha': alpha,
      'mid': mid?.toJson(),
      'zeta': zeta,
    };
  }
}

class KorvaneClassMid {
  int? b;
  int? y;

  KorvaneClassMid({
    this.b,
    this.y,
  });

  factory KorvaneClassMid.fromJson(Map<String, dynamic> json) {
    return KorvaneClassMid(
      b: json['b'],
      y: json['y'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'b': b,
      'y': y,
    };
  }
}
