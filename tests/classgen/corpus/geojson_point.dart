class KorvaneClass {
  String? type;
  KorvaneClassGeometry? geometry;
  KorvaneClassProperties? properties;

  KorvaneClass({
    this.type,
    this.geometry,
    this.properties,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    geometry = json['geometry'] != null
        ? KorvaneClassGeometry.fromJson(json['geometry'])
        : null;
    properties = json['properties'] != null
        ? KorvaneClassProperties.fromJson(json['properties'])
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

class KorvaneClassGeometry {
  String? type;
  List<double>? coordinates;

  KorvaneClassGeometry({
    this.type,
    this.coordinates,
  });

  KorvaneClassGeometry.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    if (json['coordinates'] != null) {
      coordinates = (json['coordinates'] as List)
          .map<double>((e) => e.toDouble())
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

class KorvaneClassProperties {
  String? name;

  KorvaneClassProperties({
    this.name,
  });

  KorvaneClassProperties.fromJson(Map<String, dynamic> json) {
    name = json['name']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'name': name,
    };
  }
}
