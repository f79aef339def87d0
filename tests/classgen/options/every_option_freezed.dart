import 'package:freezed_annotation/freezed_annotation.dart';

part 'korvane_class.freezed.dart';
part 'korvane_class.g.dart';

@freezed
class KorvaneClass with _$KorvaneClass {
  const factory KorvaneClass({
    @JsonKey(name: 'class') required String classValue,
    required KorvaneClassGeo geo,
    required int id,
    required List<KorvaneClassItems> items,
    required List<int> tags,
    @JsonKey(name: 'user_name') required String userName,
    required DateTime when,
  }) = _KorvaneClass;

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);
}

@freezed
class KorvaneClassGeo with _$KorvaneClassGeo {
  const factory KorvaneClassGeo({
    required double lat,
  }) = _KorvaneClassGeo;

  factory KorvaneClassGeo.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassGeoFromJson(json);
}

@freezed
class KorvaneClassItems with _$KorvaneClassItems {
  const factory KorvaneClassItems({
    required int a,
    dynamic b,
  }) = _KorvaneClassItems;

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassItemsFromJson(json);
}
