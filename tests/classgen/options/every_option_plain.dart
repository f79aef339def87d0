class KorvaneClass {
  final String classValue;
  final KorvaneClassGeo geo;
  final int id;
  final List<KorvaneClassItems> items;
  final List<int> tags;
  final String userName;
  final DateTime when;

  const KorvaneClass({
    required this.classValue,
    required this.geo,
    required this.id,
    required this.items,
    required this.tags,
    required this.userName,
    required this.when,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      classValue: json['class'].toString(),
      geo: KorvaneClassGeo.fromJson(json['geo']),
      id: json['id'] as int,
      items: (json['items'] as List)
          .map((e) => KorvaneClassItems.fromJson(e))
          .toList(),
      tags: (json['tags'] as List).map<int>((e) => e as int).toList(),
      userName: json['user_name'].toString(),
      when: DateTime.parse(json['when']),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'class': classValue,
      'geo': geo.toJson(),
      'id': id,
      'items': items.map((e) => e.toJson()).toList(),
      'tags': tags,
      'user_name': userName,
      'when': when.toIso8601String(),
    };
  }

  KorvaneClass copyWith({
    String? classValue,
    KorvaneClassGeo? geo,
    int? id,
    List<KorvaneClassItems>? items,
    List<int>? tags,
    String? userName,
    DateTime? when,
  }) {
    return KorvaneClass(
      classValue: classValue ?? this.classValue,
      geo: geo ?? this.geo,
      id: id ?? this.id,
      items: items ?? this.items,
      tags: tags ?? this.tags,
      userName: userName ?? this.userName,
      when: when ?? this.when,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        other.classValue == classValue &&
        other.geo == geo &&
        other.id == id &&
        _deepEquals(other.items, items) &&
        _deepEquals(other.tags, tags) &&
        other.userName == userName &&
        other.when == when;
  }

  @override
  int get hashCode => Object.hash(
      classValue, geo, id, _deepHash(items), _deepHash(tags), userName, when);

  @override
  String toString() =>
      'KorvaneClass(classValue: $classValue, geo: $geo, id: $id, items: $items, tags: $tags, userName: $userName, when: $when)';
}

class KorvaneClassGeo {
  final double lat;

  const KorvaneClassGeo({
    required this.lat,
  });

  factory KorvaneClassGeo.fromJson(Map<String, dynamic> json) {
    return KorvaneClassGeo(
      lat: (json['lat'] as num).toDouble(),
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

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClassGeo && other.lat == lat;
  }

  @override
  int get hashCode => lat.hashCode;

  @override
  String toString() => 'KorvaneClassGeo(lat: $lat)';
}

class KorvaneClassItems {
  final int a;
  final dynamic b;

  const KorvaneClassItems({
    required this.a,
    this.b,
  });

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) {
    return KorvaneClassItems(
      a: json['a'] as int,
      b: json['b'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b,
    };
  }

  KorvaneClassItems copyWith({
    int? a,
    dynamic b,
  }) {
    return KorvaneClassItems(
      a: a ?? this.a,
      b: b ?? this.b,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClassItems && other.a == a && other.b == b;
  }

  @override
  int get hashCode => Object.hash(a, b);

  @override
  String toString() => 'KorvaneClassItems(a: $a, b: $b)';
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
