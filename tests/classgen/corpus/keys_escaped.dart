class KorvaneClass {
  int? dolLar;
  int? x2;
  int? x;
  String? itS;
  bool? sayHi;
  double? x3;
  List<int>? aB;
  KorvaneClassTabKey? tabKey;

  KorvaneClass({
    this.dolLar,
    this.x2,
    this.x,
    this.itS,
    this.sayHi,
    this.x3,
    this.aB,
    this.tabKey,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    dolLar = json['dol\$lar'];
    x2 = json['\${x}'];
    x = json['x'];
    itS = json['it\'s']?.toString();
    sayHi = json['say "hi"'];
    x3 = json['x\\']?.toDouble();
    if (json['a\nb'] != null) {
      aB = (json['a\nb'] as List).map<int>((e) => e as int).toList();
    }
    tabKey = json['tab\tkey'] != null
        ? KorvaneClassTabKey.fromJson(json['tab\tkey'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'dol\$lar': dolLar,
      '\${x}': x2,
      'x': x,
      'it\'s': itS,
      'say "hi"': sayHi,
      'x\\': x3,
      'a\nb': aB,
      'tab\tkey': tabKey?.toJson(),
    };
  }
}

class KorvaneClassTabKey {
  dynamic field1;

  KorvaneClassTabKey({
    this.field1,
  });

  KorvaneClassTabKey.fromJson(Map<String, dynamic> json) {
    field1 = json['\$'];
  }

  Map<String, dynamic> toJson() {
    return {
      '\$': field1,
    };
  }
}
