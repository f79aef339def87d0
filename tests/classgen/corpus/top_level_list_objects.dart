class KorvaneClass {
  List<KorvaneClassValue>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json.map((e) => KorvaneClassValue.fromJson(e)).toList();
  }

  List<dynamic>? toJson() {
    return value?.map((e) => e.toJson()).toList();
  }
}

class KorvaneClassValue {
  int? a;
  String? b;
  bool? c;

  KorvaneClassValue({
    this.a,
    this.b,
    this.c,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    a = json['a'];
    b = json['b']?.toString();
    c = json['c'];
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b,
      'c': c,
    };
  }
}
