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
  List<KorvaneClassValueA>? a;

  KorvaneClassValue({
    this.a,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    if (json['a'] != null) {
      a = (json['a'] as List)
          .map((e) => KorvaneClassValueA.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassValueA {
  int? b;

  KorvaneClassValueA({
    this.b,
  });

  KorvaneClassValueA.fromJson(Map<String, dynamic> json) {
    b = json['b'];
  }

  Map<String, dynamic> toJson() {
    return {
      'b': b,
    };
  }
}
