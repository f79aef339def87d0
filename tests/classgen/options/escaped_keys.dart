import 'package:json_annotation/json_annotation.dart';

part 'korvane_class.g.dart';

@JsonSerializable()
class KorvaneClass {
  @JsonKey(name: 'dol\$lar')
  int? dolLar;
  @JsonKey(name: 'quo\'te')
  String? quoTe;
  @JsonKey(name: 'back\\slash')
  bool? backSlash;

  KorvaneClass({
    this.dolLar,
    this.quoTe,
    this.backSlash,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);

  Map<String, dynamic> toJson() => _$KorvaneClassToJson(this);

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        other.dolLar == dolLar &&
        other.quoTe == quoTe &&
        other.backSlash == backSlash;
  }

  @override
  int get hashCode => Object.hash(dolLar, quoTe, backSlash);
}
