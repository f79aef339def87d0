class KorvaneClass {
  KorvaneClassHome? home;
  KorvaneClassHome? work;
  KorvaneClassBilling? billing;

  KorvaneClass({
    this.home,
    this.work,
    this.billing,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    home =
        json['home'] != null ? KorvaneClassHome.fromJson(json['home']) : null;
    work =
        json['work'] != null ? KorvaneClassHome.fromJson(json['work']) : null;
    billing = json['billing'] != null
        ? KorvaneClassBilling.fromJson(json['billing'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'home': home?.toJson(),
      'work': work?.toJson(),
      'billing': billing?.toJson(),
    };
  }
}

class KorvaneClassHome {
  String? street;
  String? zip;

  KorvaneClassHome({
    this.street,
    this.zip,
  });

  KorvaneClassHome.fromJson(Map<String, dynamic> json) {
    street = json['street']?.toString();
    zip = json['zip']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'street': street,
      'zip': zip,
    };
  }
}

class KorvaneClassBilling {
  String? street;
  int? zip;

  KorvaneClassBilling({
    this.street,
    this.zip,
  });

  KorvaneClassBilling.fromJson(Map<String, dynamic> json) {
    street = json['street']?.toString();
    zip = json['zip'];
  }

  Map<String, dynamic> toJson() {
    return {
      'street': street,
      'zip': zip,
    };
  }
}
