class KorvaneClass {
  List<List<List<String>?>?>
      aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes;
  KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo
      anotherExtremelyLongKeyNameForTestingLayoutGeo;
  List<KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX>
      aVeryLongKeyNameThatDoesNotFitOnTheLineX;
  DateTime createdAtWithARatherLongNameForTheDate;

  KorvaneClass({
    required this.aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
    required this.anotherExtremelyLongKeyNameForTestingLayoutGeo,
    required this.aVeryLongKeyNameThatDoesNotFitOnTheLineX,
    required this.createdAtWithARatherLongNameForTheDate,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes:
          (json['a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes']
                  as List)
              .map((e) => (e as List)
                  .map((e) =>
                      (e as List).map<String>((e) => e.toString()).toList())
                  .toList())
              .toList(),
      anotherExtremelyLongKeyNameForTestingLayoutGeo:
          KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo.fromJson(
              json['another_extremely_long_key_name_for_testing_layout_geo']),
      aVeryLongKeyNameThatDoesNotFitOnTheLineX: (json[
              'a_very_long_key_name_that_does_not_fit_on_the_line_x'] as List)
          .map((e) =>
              KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX.fromJson(e))
          .toList(),
      createdAtWithARatherLongNameForTheDate: DateTime.parse(
          json['created_at_with_a_rather_long_name_for_the_date']),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes':
          aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
      'another_extremely_long_key_name_for_testing_layout_geo':
          anotherExtremelyLongKeyNameForTestingLayoutGeo.toJson(),
      'a_very_long_key_name_that_does_not_fit_on_the_line_x':
          aVeryLongKeyNameThatDoesNotFitOnTheLineX
              .map((e) => e.toJson())
              .toList(),
      'created_at_with_a_rather_long_name_for_the_date':
          createdAtWithARatherLongNameForTheDate.toIso8601String(),
    };
  }

  KorvaneClass copyWith({
    List<List<List<String>?>?>?
        aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
    KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo?
        anotherExtremelyLongKeyNameForTestingLayoutGeo,
    List<KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX>?
        aVeryLongKeyNameThatDoesNotFitOnTheLineX,
    DateTime? createdAtWithARatherLongNameForTheDate,
  }) {
    return KorvaneClass(
      aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes:
          aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes ??
              this.aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
      anotherExtremelyLongKeyNameForTestingLayoutGeo:
          anotherExtremelyLongKeyNameForTestingLayoutGeo ??
              this.anotherExtremelyLongKeyNameForTestingLayoutGeo,
      aVeryLongKeyNameThatDoesNotFitOnTheLineX:
          aVeryLongKeyNameThatDoesNotFitOnTheLineX ??
              this.aVeryLongKeyNameThatDoesNotFitOnTheLineX,
      createdAtWithARatherLongNameForTheDate:
          createdAtWithARatherLongNameForTheDate ??
              this.createdAtWithARatherLongNameForTheDate,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        _deepEquals(other.aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
            aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes) &&
        other.anotherExtremelyLongKeyNameForTestingLayoutGeo ==
            anotherExtremelyLongKeyNameForTestingLayoutGeo &&
        _deepEquals(other.aVeryLongKeyNameThatDoesNotFitOnTheLineX,
            aVeryLongKeyNameThatDoesNotFitOnTheLineX) &&
        other.createdAtWithARatherLongNameForTheDate ==
            createdAtWithARatherLongNameForTheDate;
  }

  @override
  int get hashCode => Object.hash(
      _deepHash(aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes),
      anotherExtremelyLongKeyNameForTestingLayoutGeo,
      _deepHash(aVeryLongKeyNameThatDoesNotFitOnTheLineX),
      createdAtWithARatherLongNameForTheDate);

  @override
  String toString() =>
      'KorvaneClass(aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes: $aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes, anotherExtremelyLongKeyNameForTestingLayoutGeo: $anotherExtremelyLongKeyNameForTestingLayoutGeo, aVeryLongKeyNameThatDoesNotFitOnTheLineX: $aVeryLongKeyNameThatDoesNotFitOnTheLineX, createdAtWithARatherLongNameForTheDate: $createdAtWithARatherLongNameForTheDate)';
}

class KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo {
  int a;

  KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo({
    required this.a,
  });

  factory KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo.fromJson(
      Map<String, dynamic> json) {
    return KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo(
      a: json['a'] as int,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
    };
  }

  KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo copyWith({
    int? a,
  }) {
    return KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo(
      a: a ?? this.a,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other
            is KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo &&
        other.a == a;
  }

  @override
  int get hashCode => a.hashCode;

  @override
  String toString() =>
      'KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo(a: $a)';
}

class KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX {
  int b;

  KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX({
    required this.b,
  });

  factory KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX.fromJson(
      Map<String, dynamic> json) {
    return KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX(
      b: json['b'] as int,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'b': b,
    };
  }

  KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX copyWith({
    int? b,
  }) {
    return KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX(
      b: b ?? this.b,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX &&
        other.b == b;
  }

  @override
  int get hashCode => b.hashCode;

  @override
  String toString() =>
      'KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX(b: $b)';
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
