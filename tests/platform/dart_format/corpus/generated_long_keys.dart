class KorvaneClass {
List<List<List<String>?>?>? aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes;KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo? anotherExtremelyLongKeyNameForTestingLayoutGeo;List<KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX>? aVeryLongKeyNameThatDoesNotFitOnTheLineX;List<double>? someKeyLongEnoughToSplitTheListCastLine;List<dynamic>? dynamicListKeyNameThatIsLongEnoughToSplitHere;

KorvaneClass({this.aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,this.anotherExtremelyLongKeyNameForTestingLayoutGeo,this.aVeryLongKeyNameThatDoesNotFitOnTheLineX,this.someKeyLongEnoughToSplitTheListCastLine,this.dynamicListKeyNameThatIsLongEnoughToSplitHere,});

KorvaneClass.fromJson(Map<String, dynamic> json) {
if (json['a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes'] != null) {
 aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes = (json['a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes'] as List).map((e) => (e as List).map((e) => (e as List).map<String>((e) => e.toString()).toList()).toList()).toList(); 
}
anotherExtremelyLongKeyNameForTestingLayoutGeo = json['another_extremely_long_key_name_for_testing_layout_geo'] != null ?  KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo.fromJson(json['another_extremely_long_key_name_for_testing_layout_geo']) : null;
if (json['a_very_long_key_name_that_does_not_fit_on_the_line_x'] != null) {
 aVeryLongKeyNameThatDoesNotFitOnTheLineX = (json['a_very_long_key_name_that_does_not_fit_on_the_line_x'] as List).map((e) => KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX.fromJson(e)).toList(); 
}
if (json['some_key_long_enough_to_split_the_list_cast_line'] != null) {
 someKeyLongEnoughToSplitTheListCastLine = (json['some_key_long_enough_to_split_the_list_cast_line'] as List).map<double>((e) => e.toDouble()).toList(); 
}
if (json['dynamic_list_key_name_that_is_long_enough_to_split_here'] != null) {
 dynamicListKeyNameThatIsLongEnoughToSplitHere = json['dynamic_list_key_name_that_is_long_enough_to_split_here'] as List; 
}
}

Map<String, dynamic> toJson() {
return {
'a_very_long_key_name_that_does_not_fit_on_the_line_really_long_yes' : aVeryLongKeyNameThatDoesNotFitOnTheLineReallyLongYes,
'another_extremely_long_key_name_for_testing_layout_geo' : anotherExtremelyLongKeyNameForTestingLayoutGeo?.toJson(),
'a_very_long_key_name_that_does_not_fit_on_the_line_x' : aVeryLongKeyNameThatDoesNotFitOnTheLineX?.map((e) => e.toJson()).toList(),
'some_key_long_enough_to_split_the_list_cast_line' : someKeyLongEnoughToSplitTheListCastLine,
'dynamic_list_key_name_that_is_long_enough_to_split_here' : dynamicListKeyNameThatIsLongEnoughToSplitHere,
};
}
}
    class KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo {
int? a;

KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo({this.a,});

KorvaneClassAnotherExtremelyLongKeyNameForTestingLayoutGeo.fromJson(Map<String, dynamic> json) {
a = json['a'];
}

Map<String, dynamic> toJson() {
return {
'a' : a,
};
}
}
    

class KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX {
int? b;

KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX({this.b,});

KorvaneClassAVeryLongKeyNameThatDoesNotFitOnTheLineX.fromJson(Map<String, dynamic> json) {
b = json['b'];
}

Map<String, dynamic> toJson() {
return {
'b' : b,
};
}
}
    