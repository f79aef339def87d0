class KorvaneClass {
  KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOn?
      thisIsAReallyLongMemberNameThatGoesOnAndOn;

  KorvaneClass({
    this.thisIsAReallyLongMemberNameThatGoesOnAndOn,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    thisIsAReallyLongMemberNameThatGoesOnAndOn =
        json['this_is_a_really_long_member_name_that_goes_on_and_on'] != null
            ? KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOn.fromJson(
                json['this_is_a_really_long_member_name_that_goes_on_and_on'])
            : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'this_is_a_really_long_member_name_that_goes_on_and_on':
          thisIsAReallyLongMemberNameThatGoesOnAndOn?.toJson(),
    };
  }
}

class KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOn {
  List<KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOnAnotherQuiteLongMemberNameHere>?
      anotherQuiteLongMemberNameHere;

  KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOn({
    this.anotherQuiteLongMemberNameHere,
  });

  KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOn.fromJson(
      Map<String, dynamic> json) {
    if (json['another_quite_long_member_name_here'] != null) {
      anotherQuiteLongMemberNameHere = (json[
              'another_quite_long_member_name_here'] as List)
          .map((e) =>
              KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOnAnotherQuiteLongMemberNameHere
                  .fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'another_quite_long_member_name_here':
          anotherQuiteLongMemberNameHere?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOnAnotherQuiteLongMemberNameHere {
  int? andTheInnermostMemberHasALongNameToo;

  KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOnAnotherQuiteLongMemberNameHere({
    this.andTheInnermostMemberHasALongNameToo,
  });

  KorvaneClassThisIsAReallyLongMemberNameThatGoesOnAndOnAnotherQuiteLongMemberNameHere.fromJson(
      Map<String, dynamic> json) {
    andTheInnermostMemberHasALongNameToo =
        json['and_the_innermost_member_has_a_long_name_too'];
  }

  Map<String, dynamic> toJson() {
    return {
      'and_the_innermost_member_has_a_long_name_too':
          andTheInnermostMemberHasALongNameToo,
    };
  }
}
