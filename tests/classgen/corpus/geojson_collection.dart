class KorvaneClass {
  String? type;
  List<KorvaneClassFeatures>? features;

  KorvaneClass({
    this.type,
    this.features,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    if (json['features'] != null) {
      features = (json['features'] as List)
          .map((e) => KorvaneClassFeatures.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'features': features?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassFeatures {
  String? type;
  KorvaneClassFeaturesGeometry? geometry;
  KorvaneClassFeaturesProperties? properties;

  KorvaneClassFeatures({
    this.type,
    this.geometry,
    this.properties,
  });

  KorvaneClassFeatures.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    geometry = json['geometry'] != null
        ? KorvaneClassFeaturesGeometry.fromJson(json['geometry'])
        : null;
    properties = json['properties'] != null
        ? KorvaneClassFeaturesProperties.fromJson(json['properties'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'geometry': geometry?.toJson(),
      'properties': properties?.toJson(),
    };
  }
}

class KorvaneClassFeaturesGeometry {
  String? type;
  List<List<dynamic>?>? coordinates;

  KorvaneClassFeaturesGeometry({
    this.type,
    this.coordinates,
  });

  KorvaneClassFeaturesGeometry.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    if (json['coordinates'] != null) {
      coordinates = (json['coordinates'] as List)
          .map((e) => (e as List).toList())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'coordinates': coordinates,
    };
  }
}

class KorvaneClassFeaturesProperties {
  String? prop0;
  dynamic prop1;

  KorvaneClassFeaturesProperties({
    this.prop0,
    this.prop1,
  });

  KorvaneClassFeaturesProperties.fromJson(Map<String, dynamic> json) {
    prop0 = json['prop0']?.toString();
    prop1 = json['prop1'];
  }

  Map<String, dynamic> toJson() {
    return {
      'prop0': prop0,
      'prop1': prop1,
    };
  }
}
