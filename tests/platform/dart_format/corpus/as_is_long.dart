void f() {
  final aVeryLongVariableNameForTheResult = someObjectWithALongName.someProperty as List;
  final aVeryLongVariableNameForTheResult = someObjectWithALongName.someProperty is! List;
  final v = (json['a_very_long_key_name_that_does_not_fit_on_the_line_really_long'] as List).map((e) => e).toList();
}
