class A {
  Map<String, dynamic> toJson() {
    return {
      'another_quite_long_member_name_here' : anotherQuiteLongMemberNameHere?.map((e) => e.toJson()).toList(),
      'short' : aVeryLongVariableNameThatIsQuiteLongIndeed?.nested.map((e) => e.toJson()).toList(),
    };
  }
}
