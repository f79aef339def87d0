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
  List<int>? t;

  KorvaneClassValue({
    this.t,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    if (json['t'] != null) {
      t = (json['t'] as List).map<int>((e) => e as int).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      't': t,
    };
  }
}
