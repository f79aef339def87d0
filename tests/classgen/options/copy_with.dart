class KorvaneClass {
  int? id;
  KorvaneClassGeo? geo;
  List<List<int>?>? tags;

  KorvaneClass({
    this.id,
    this.geo,
    this.tags,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'],
      geo: json['geo'] != null ? KorvaneClassGeo.fromJson(json['geo']) : null,
      tags: json['tags'] != null
          ? (json['tags'] as List)
              .map((e) => (e as List).map<int>((e) => e as int).toList())
              .toList()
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

  KorvaneClass copyWith({
    int? id,
    KorvaneClassGeo? geo,
    List<List<int>?>? tags,
  }) {
    return KorvaneClass(
      id: id ?? this.id,
      geo: geo ?? this.geo,
      tags: tags ?? this.tags,
    );
  }
}

class KorvaneClassGeo {
  double? lat;

  KorvaneClassGeo({
    this.lat,
  });

  factory KorvaneClassGeo.fromJson(Map<String, dynamic> json) {
    return KorvaneClassGeo(
      lat: json['lat']?.toDouble(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'lat': lat,
    };
  }

  KorvaneClassGeo copyWith({
    double? lat,
  }) {
    return KorvaneClassGeo(
      lat: lat ?? this.lat,
    );
  }
}
