import 'package:freezed_annotation/freezed_annotation.dart';

part 'korvane_class.freezed.dart';
part 'korvane_class.g.dart';

@freezed
class KorvaneClass with _$KorvaneClass {
  const factory KorvaneClass({
    @JsonKey(name: 'user_name') required String userName,
    required int id,
    @JsonKey(name: 'home_address') required KorvaneClassHomeAddress homeAddress,
  }) = _KorvaneClass;

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);
}

@freezed
class KorvaneClassHomeAddress with _$KorvaneClassHomeAddress {
  const factory KorvaneClassHomeAddress({
    @JsonKey(name: 'street_name') required String streetName,
  }) = _KorvaneClassHomeAddress;

  factory KorvaneClassHomeAddress.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassHomeAddressFromJson(json);
}
