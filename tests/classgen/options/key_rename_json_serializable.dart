import 'package:json_annotation/json_annotation.dart';

part 'korvane_class.g.dart';

@JsonSerializable()
class KorvaneClass {
  @JsonKey(name: 'user_name')
  String? userName;
  int? id;
  @JsonKey(name: 'home_address')
  KorvaneClassHomeAddress? homeAddress;

  KorvaneClass({
    this.userName,
    this.id,
    this.homeAddress,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassToJson(this);
}

@JsonSerializable()
class KorvaneClassHomeAddress {
  @JsonKey(name: 'street_name')
  String? streetName;

  KorvaneClassHomeAddress({
    this.streetName,
  });

  factory KorvaneClassHomeAddress.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassHomeAddressFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassHomeAddressToJson(this);
}
