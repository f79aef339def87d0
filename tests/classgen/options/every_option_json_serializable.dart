import 'package:json_annotation/json_annotation.dart';

part 'korvane_class.g.dart';

@JsonSerializable()
class KorvaneClass {
  @JsonKey(name: 'class')
  final String classValue;
  final KorvaneClassGeo geo;
  final int id;
  final List<KorvaneClassItems> items;
  final List<int> tags;
  @JsonKey(name: 'user_name')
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

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassToJson(this);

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

@JsonSerializable()
class KorvaneClassGeo {
  final double lat;

  const KorvaneClassGeo({
    required this.lat,
  });

  factory KorvaneClassGeo.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassGeoFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassGeoToJson(this);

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

@JsonSerializable()
class KorvaneClassItems {
  final int a;
  final dynamic b;

  const KorvaneClassItems({
    required this.a,
    this.b,
  });

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassItemsFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassItemsToJson(this);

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
