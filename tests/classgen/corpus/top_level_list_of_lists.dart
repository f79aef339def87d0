class KorvaneClass {
  List<List<KorvaneClassValue>?>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json
        .map((e) =>
            (e as List).map((e) => KorvaneClassValue.fromJson(e)).toList())
        .toList();
  }

  List<dynamic>? toJson() {
    return value?.map((e) => e.map((e) => e.toJson()).toList()).toList();
  }
}

class KorvaneClassValue {
  int? a;
  List<double>? b;

  KorvaneClassValue({
    this.a,
    this.b,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    a = json['a'];
    if (json['b'] != null) {
      b = (json['b'] as List).map<double>((e) => e.toDouble()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b,
    };
  }
}
