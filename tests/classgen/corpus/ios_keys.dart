class KorvaneClass {
  List<KorvaneClassPlatforms>? platforms;

  KorvaneClass({
    this.platforms,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['platforms'] != null) {
      platforms = (json['platforms'] as List)
          .map((e) => KorvaneClassPlatforms.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'platforms': platforms?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassPlatforms {
  KorvaneClassPlatformsIos? ios;
  KorvaneClassPlatformsIos? android;

  KorvaneClassPlatforms({
    this.ios,
    this.android,
  });

  KorvaneClassPlatforms.fromJson(Map<String, dynamic> json) {
    ios = json['ios'] != null
        ? KorvaneClassPlatformsIos.fromJson(json['ios'])
        : null;
    android = json['android'] != null
        ? KorvaneClassPlatformsIos.fromJson(json['android'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'ios': ios?.toJson(),
      'android': android?.toJson(),
    };
  }
}

class KorvaneClassPlatformsIos {
  String? min;

  KorvaneClassPlatformsIos({
    this.min,
  });

  KorvaneClassPlatformsIos.fromJson(Map<String, dynamic> json) {
    min = json['min']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'min': min,
    };
  }
}
