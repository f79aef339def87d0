class A {
A.fromJson(Map<String, dynamic> json) {
name = json['a_very_long_key_name_that_does_not_fit_on_the_line_at_all_really'];
aVeryLongKeyNameThatDoesNotFit = json['a_very_long_key_name_that_does_not_fit'];
aVeryLongKeyNameThatDoesNotFitOnTheLine = json['a_very_long_key_name_that_does_not_fit']?.toString();
aVeryLongKeyNameThatDoesNotFitOnTheLine = json['a_very_long_key_name_that_does_not_fit']?.toDouble();
geo = json['a_very_long_key_name_that_does_not_fit_on_the_line'] != null ?  Geo.fromJson(json['a_very_long_key_name_that_does_not_fit_on_the_line']) : null;
aVeryLongKeyNameThatDoesNotFitOnTheLine = json['a_very_long_key_name_that_does_not_fit_on'] != null ?  AVeryLongKeyNameThatDoesNotFitOnTheLine.fromJson(json['a_very_long_key_name_that_does_not_fit_on']) : null;
if (json['a_very_long_key_name_that_does_not_fit_on_the_line'] != null) {
 aVeryLongKeyNameThatDoesNotFitOnTheLine = (json['a_very_long_key_name_that_does_not_fit_on_the_line'] as List).map((e) => e.toString()).toList(); 
}
if (json['a_very_long_key_name_that_does_not_fit_on_the_line'] != null) {
 x = json['a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes'] as List; 
}
if (json['k'] != null) {
 aVeryLongKeyNameThatDoesNotFitOnTheLineXX = (json['a_very_long_key_name_that_does'] as List).map((e) => e.toString()).toList(); 
}
}
Map<String, dynamic> toJson() {
return {
'a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes_yes' : aVeryLongKeyNameThatDoesNotFitOnTheLine,
'a_very_long_key_name_that_does_not_fit_on_the_line' : aVeryLongKeyNameThatDoesNotFitOnTheLine?.map((e) => e.toJson()).toList(),
};
}
}
