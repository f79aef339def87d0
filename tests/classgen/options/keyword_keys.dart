class KorvaneClass {
  int? classValue;
  String? defaultValue;
  bool? forValue;
  int? field1st;
  List<int>? inValue;

  KorvaneClass({
    this.classValue,
    this.defaultValue,
    this.forValue,
    this.field1st,
    this.inValue,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      classValue: json['class'],
      defaultValue: json['default']?.toString(),
      forValue: json['for'],
      field1st: json['1st'],
      inValue: json['in'] != null
          ? (json['in'] as List).map<int>((e) => e as int).toList()
          : null,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'class': classValue,
      'default': defaultValue,
      'for': forValue,
      '1st': field1st,
      'in': inValue,
    };
  }

  KorvaneClass copyWith({
    int? classValue,
    String? defaultValue,
    bool? forValue,
    int? field1st,
    List<int>? inValue,
  }) {
    return KorvaneClass(
      classValue: classValue ?? this.classValue,
      defaultValue: defaultValue ?? this.defaultValue,
      forValue: forValue ?? this.forValue,
      field1st: field1st ?? this.field1st,
      inValue: inValue ?? this.inValue,
    );
  }

  @override
  String toString() =>
      'KorvaneClass(classValue: $classValue, defaultValue: $defaultValue, forValue: $forValue, field1st: $field1st, inValue: $inValue)';
}
