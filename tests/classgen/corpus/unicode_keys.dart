class KorvaneClass {
  String? field1;
  int? field2;
  String? city;
  String? emoji;
  bool? naVe;

  KorvaneClass({
    this.field1,
    this.field2,
    this.city,
    this.emoji,
    this.naVe,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    field1 = json['名字']?.toString();
    field2 = json['年齡'];
    city = json['city_名']?.toString();
    emoji = json['emoji_😀']?.toString();
    naVe = json['naïve'];
  }

  Map<String, dynamic> toJson() {
    return {
      '名字': field1,
      '年齡': field2,
      'city_名': city,
      'emoji_😀': emoji,
      'naïve': naVe,
    };
  }
}
