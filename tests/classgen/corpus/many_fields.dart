class KorvaneClass {
  int? field00;
  String? field01;
  double? field02;
  int? field03;
  String? field04;
  double? field05;
  int? field06;
  String? field07;
  double? field08;
  int? field09;
  String? field10;
  double? field11;
  int? field12;
  String? field13;
  double? field14;
  int? field15;
  String? field16;
  double? field17;
  int? field18;
  String? field19;
  double? field20;
  int? field21;
  String? field22;
  double? field23;
  int? field24;
  String? field25;
  double? field26;
  int? field27;
  String? field28;
  double? field29;
  int? field30;
  String? field31;
  double? field32;
  int? field33;
  String? field34;
  double? field35;
  int? field36;
  String? field37;
  double? field38;
  int? field39;

  KorvaneClass({
    this.field00,
    this.field01,
    this.field02,
    this.field03,
    this.field04,
    this.field05,
    this.field06,
    this.field07,
    this.field08,
    this.field09,
    this.field10,
    this.field11,
    this.field12,
    this.field13,
    this.field14,
    this.field15,
    this.field16,
    this.field17,
    this.field18,
    this.field19,
    this.field20,
    this.field21,
    this.field22,
    this.field23,
    this.field24,
    this.field25,
    this.field26,
    this.field27,
    this.field28,
    this.field29,
    this.field30,
    this.field31,
    this.field32,
    this.field33,
    this.field34,
    this.field35,
    this.field36,
    this.field37,
    this.field38,
    this.field39,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    field00 = json['field_00'];
    field01 = json['field_01']?.toString();
    field02 = json['field_02']?.toDouble();
    field03 = json['field_03'];
    field04 = json['field_04']?.toString();
    field05 = json['field_05']?.toDouble();
    field06 = json['field_06'];
    field07 = json['field_07']?.toString();
    field08 = json['field_08']?.toDouble();
    field09 = json['field_09'];
    field10 = json['field_10']?.toString();
    field11 = json['field_11']?.toDouble();
    field12 = json['field_12'];
    field13 = json['field_13']?.toString();
    field14 = json['field_14']?.toDouble();
    field15 = json['field_15'];
    field16 = json['field_16']?.toString();
    field17 = json['field_17']?.toDouble();
    field18 = json['field_18'];
    field19 = json['field_19']?.toString();
    field20 = json['field_20']?.toDouble();
    field21 = json['field_21'];
    field22 = json['field_22']?.toString();
    field23 = json['field_23']?.toDouble();
    field24 = json['field_24'];
    field25 = json['field_25']?.toString();
    field26 = json['field_26']?.toDouble();
    field27 = json['field_27'];
    field28 = json['field_28']?.toString();
    field29 = json['field_29']?.toDouble();
    field30 = json['field_30'];
    field31 = json['field_31']?.toString();
    field32 = json['field_32']?.toDouble();
    field33 = json['field_33'];
    field34 = json['field_34']?.toString();
    field35 = json['field_35']?.toDouble();
    field36 = json['field_36'];
    field37 = json['field_37']?.toString();
    field38 = json['field_38']?.toDouble();
    field39 = json['field_39'];
  }

  Map<String, dynamic> toJson() {
    return {
      'field_00': field00,
      'field_01': field01,
      'field_02': field02,
      'field_03': field03,
      'field_04': field04,
      'field_05': field05,
      'field_06': field06,
      'field_07': field07,
      'field_08': field08,
      'field_09': field09,
      'field_10': field10,
      'field_11': field11,
      'field_12': field12,
      'field_13': field13,
      'field_14': field14,
      'field_15': field15,
      'field_16': field16,
      'field_17': field17,
      'field_18': field18,
      'field_19': field19,
      'field_20': field20,
      'field_21': field21,
      'field_22': field22,
      'field_23': field23,
      'field_24': field24,
      'field_25': field25,
      'field_26': field26,
      'field_27': field27,
      'field_28': field28,
      'field_29': field29,
      'field_30': field30,
      'field_31': field31,
      'field_32': field32,
      'field_33': field33,
      'field_34': field34,
      'field_35': field35,
      'field_36': field36,
      'field_37': field37,
      'field_38': field38,
      'field_39': field39,
    };
  }
}
