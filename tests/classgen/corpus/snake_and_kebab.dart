class KorvaneClass {
  String? firstName;
  String? lastName;
  String? middleName;
  int? aLLCAPS;
  int? camelCase;

  KorvaneClass({
    this.firstName,
    this.lastName,
    this.middleName,
    this.aLLCAPS,
    this.camelCase,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    firstName = json['first_name']?.toString();
    lastName = json['last-name']?.toString();
    middleName = json['Middle Name']?.toString();
    aLLCAPS = json['ALLCAPS'];
    camelCase = json['camelCase'];
  }

  Map<String, dynamic> toJson() {
    return {
      'first_name': firstName,
      'last-name': lastName,
      'Middle Name': middleName,
      'ALLCAPS': aLLCAPS,
      'camelCase': camelCase,
    };
  }
}
