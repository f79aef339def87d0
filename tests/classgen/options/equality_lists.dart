class KorvaneClass {
  int? id;
  List<String>? tags;
  List<List<int>?>? matrix;
  KorvaneClassGeo? geo;

  KorvaneClass({
    this.id,
    this.tags,
    this.matrix,
    this.geo,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'],
      tags: json['tags'] != null
          ? (json['tags'] as List).map<String>((e) => e.toString()).toList()
          : null,
      matrix: json['matrix'] != null
          ? (json['matrix'] as List)
              .map((e) => (e as List).map<int>((e) => e as int).toList())
              .toList()
          : null,
      geo: json['geo'] != null ? KorvaneClassGeo.fromJson(json['geo']) : null,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'tags': tags,
      'matrix': matrix,
      'geo': geo?.toJson(),
    };
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        other.id == id &&
        _deepEquals(other.tags, tags) &&
        _deepEquals(other.matrix, matrix) &&
        other.geo == geo;
  }

  @override
  int get hashCode => Object.hash(id, _deepHash(tags), _deepHash(matrix), geo);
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

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClassGeo && other.lat == lat;
  }

  @override
  int get hashCode => lat.hashCode;
}

bool _deepEquals(Object? a, Object? b) {
  if (a is List && b is List) {
    if (a.length != b.length) return false;
    for (var i = 0; i < a.length; i++) {
      if (!_deepEquals(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

int _deepHash(Object? value) {
  if (value is List) return Object.hashAll(value.map(_deepHash));
  return value.hashCode;
}
