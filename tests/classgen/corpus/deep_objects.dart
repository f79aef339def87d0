class KorvaneClass {
  KorvaneClassLevel1? level1;

  KorvaneClass({
    this.level1,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    level1 = json['level1'] != null
        ? KorvaneClassLevel1.fromJson(json['level1'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level1': level1?.toJson(),
    };
  }
}

class KorvaneClassLevel1 {
  KorvaneClassLevel1Level2? level2;

  KorvaneClassLevel1({
    this.level2,
  });

  KorvaneClassLevel1.fromJson(Map<String, dynamic> json) {
    level2 = json['level2'] != null
        ? KorvaneClassLevel1Level2.fromJson(json['level2'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level2': level2?.toJson(),
    };
  }
}

class KorvaneClassLevel1Level2 {
  KorvaneClassLevel1Level2Level3? level3;

  KorvaneClassLevel1Level2({
    this.level3,
  });

  KorvaneClassLevel1Level2.fromJson(Map<String, dynamic> json) {
    level3 = json['level3'] != null
        ? KorvaneClassLevel1Level2Level3.fromJson(json['level3'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level3': level3?.toJson(),
    };
  }
}

class KorvaneClassLevel1Level2Level3 {
  KorvaneClassLevel1Level2Level3Level4? level4;

  KorvaneClassLevel1Level2Level3({
    this.level4,
  });

  KorvaneClassLevel1Level2Level3.fromJson(Map<String, dynamic> json) {
    level4 = json['level4'] != null
        ? KorvaneClassLevel1Level2Level3Level4.fromJson(json['level4'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level4': level4?.toJson(),
    };
  }
}

class KorvaneClassLevel1Level2Level3Level4 {
  KorvaneClassLevel1Level2Level3Level4Level5? level5;

  KorvaneClassLevel1Level2Level3Level4({
    this.level5,
  });

  KorvaneClassLevel1Level2Level3Level4.fromJson(Map<String, dynamic> json) {
    level5 = json['level5'] != null
        ? KorvaneClassLevel1Level2Level3Level4Level5.fromJson(json['level5'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level5': level5?.toJson(),
    };
  }
}

class KorvaneClassLevel1Level2Level3Level4Level5 {
  KorvaneClassLevel1Level2Level3Level4Level5Level6? level6;

  KorvaneClassLevel1Level2Level3Level4Level5({
    this.level6,
  });

  KorvaneClassLevel1Level2Level3Level4Level5.fromJson(
      Map<String, dynamic> json) {
    level6 = json['level6'] != null
        ? KorvaneClassLevel1Level2Level3Level4Level5Level6.fromJson(
            json['level6'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'level6': level6?.toJson(),
    };
  }
}

class KorvaneClassLevel1Level2Level3Level4Level5Level6 {
  int? value;
  String? tag;

  KorvaneClassLevel1Level2Level3Level4Level5Level6({
    this.value,
    this.tag,
  });

  KorvaneClassLevel1Level2Level3Level4Level5Level6.fromJson(
      Map<String, dynamic> json) {
    value = json['value'];
    tag = json['tag']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'value': value,
      'tag': tag,
    };
  }
}
