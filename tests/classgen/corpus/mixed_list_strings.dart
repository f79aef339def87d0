class KorvaneClass {
  List<String>? codes;

  KorvaneClass({
    this.codes,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['codes'] != null) {
      codes = (json['codes'] as List).map<String>((e) => e.toString()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'codes': codes,
    };
  }
}
