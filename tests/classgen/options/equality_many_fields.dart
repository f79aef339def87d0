class KorvaneClass {
  int? f00;
  int? f01;
  int? f02;
  int? f03;
  int? f04;
  int? f05;
  int? f06;
  int? f07;
  int? f08;
  int? f09;
  int? f10;
  int? f11;
  int? f12;
  int? f13;
  int? f14;
  int? f15;
  int? f16;
  int? f17;
  int? f18;
  int? f19;
  int? f20;
  int? f21;

  KorvaneClass({
    this.f00,
    this.f01,
    this.f02,
    this.f03,
    this.f04,
    this.f05,
    this.f06,
    this.f07,
    this.f08,
    this.f09,
    this.f10,
    this.f11,
    this.f12,
    this.f13,
    this.f14,
    this.f15,
    this.f16,
    this.f17,
    this.f18,
    this.f19,
    this.f20,
    this.f21,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      f00: json['f00'],
      f01: json['f01'],
      f02: json['f02'],
      f03: json['f03'],
      f04: json['f04'],
      f05: json['f05'],
      f06: json['f06'],
      f07: json['f07'],
      f08: json['f08'],
      f09: json['f09'],
      f10: json['f10'],
      f11: json['f11'],
      f12: json['f12'],
      f13: json['f13'],
      f14: json['f14'],
      f15: json['f15'],
      f16: json['f16'],
      f17: json['f17'],
      f18: json['f18'],
      f19: json['f19'],
      f20: json['f20'],
      f21: json['f21'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'f00': f00,
      'f01': f01,
      'f02': f02,
      'f03': f03,
      'f04': f04,
      'f05': f05,
      'f06': f06,
      'f07': f07,
      'f08': f08,
      'f09': f09,
      'f10': f10,
      'f11': f11,
      'f12': f12,
      'f13': f13,
      'f14': f14,
      'f15': f15,
      'f16': f16,
      'f17': f17,
      'f18': f18,
      'f19': f19,
      'f20': f20,
      'f21': f21,
    };
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        other.f00 == f00 &&
        other.f01 == f01 &&
        other.f02 == f02 &&
        other.f03 == f03 &&
        other.f04 == f04 &&
        other.f05 == f05 &&
        other.f06 == f06 &&
        other.f07 == f07 &&
        other.f08 == f08 &&
        other.f09 == f09 &&
        other.f10 == f10 &&
        other.f11 == f11 &&
        other.f12 == f12 &&
        other.f13 == f13 &&
        other.f14 == f14 &&
        other.f15 == f15 &&
        other.f16 == f16 &&
        other.f17 == f17 &&
        other.f18 == f18 &&
        other.f19 == f19 &&
        other.f20 == f20 &&
        other.f21 == f21;
  }

  @override
  int get hashCode => Object.hashAll([
        f00,
        f01,
        f02,
        f03,
        f04,
        f05,
        f06,
        f07,
        f08,
        f09,
        f10,
        f11,
        f12,
        f13,
        f14,
        f15,
        f16,
        f17,
        f18,
        f19,
        f20,
        f21
      ]);
}
