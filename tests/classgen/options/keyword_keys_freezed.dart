import 'package:freezed_annotation/freezed_annotation.dart';

part 'korvane_class.freezed.dart';
part 'korvane_class.g.dart';

@freezed
class KorvaneClass with _$KorvaneClass {
  const factory KorvaneClass({
    @JsonKey(name: 'class') int? classValue,
    @JsonKey(name: 'default') String? defaultValue,
    @JsonKey(name: 'for') bool? forValue,
  }) = _KorvaneClass;

  factory KorvaneClass.fromJson(Map<String, dynamic> json) =>
      _$KorvaneClassFromJson(json);
}
