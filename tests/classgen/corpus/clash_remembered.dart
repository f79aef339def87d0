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
  List<dynamic>? t;

  KorvaneClassValue({
    this.a,
    this.t,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    a = json['a'];
    if (json['t'] != null) {
      t = json['t'] as List;
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      't': t,
    };
  }
}
