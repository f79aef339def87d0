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
  dynamic a;

  KorvaneClassValue({
    this.a,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    a = json['a'];
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
    };
  }
}
