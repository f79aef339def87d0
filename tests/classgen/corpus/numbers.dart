class KorvaneClass {
  int? int;
  int? negative;
  double? float;
  double? exp;
  int? zero;
  int? big;

  KorvaneClass({
    this.int,
    this.negative,
    this.float,
    this.exp,
    this.zero,
    this.big,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    int = json['int'];
    negative = json['negative'];
    float = json['float']?.toDouble();
    exp = json['exp']?.toDouble();
    zero = json['zero'];
    big = json['big'];
  }

  Map<String, dynamic> toJson() {
    return {
      'int': int,
      'negative': negative,
      'float': float,
      'exp': exp,
      'zero': zero,
      'big': big,
    };
  }
}
