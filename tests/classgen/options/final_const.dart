class KorvaneClass {
  final int? id;
  final KorvaneClassGeo? geo;
  final List<String>? tags;

  const KorvaneClass({
    this.id,
    this.geo,
    this.tags,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'],
      geo: json['geo'] != null ? KorvaneClassGeo.fromJson(json['geo']) : null,
      tags: json['tags'] != null
          ? (json['tags'] as List).map<String>((e) => e.toString()).toList()
          : null,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'geo': geo?.toJson(),
      'tags': tags,
    };
  }
}

class KorvaneClassGeo {
  final double? lat;
  final double? lng;

  const KorvaneClassGeo({
    this.lat,
    this.lng,
  });

  factory KorvaneClassGeo.fromJson(Map<String, dynamic> json) {
    return KorvaneClassGeo(
      lat: json['lat']?.toDouble(),
      lng: json['lng']?.toDouble(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'lat': lat,
      'lng': lng,
    };
  }
}
