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
  List<String>? labels;
  KorvaneClassValueB? b;

  KorvaneClassValue({
    this.a,
    this.labels,
    this.b,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    a = json['a'];
    if (json['labels'] != null) {
      labels =
          (json['labels'] as List).map<String>((e) => e.toString()).toList();
    }
    b = json['b'] != null ? KorvaneClassValueB.fromJson(json['b']) : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'labels': labels,
      'b': b?.toJson(),
    };
  }
}

class KorvaneClassValueB {
  int? c;

  KorvaneClassValueB({
    this.c,
  });

  KorvaneClassValueB.fromJson(Map<String, dynamic> json) {
    c = json['c'];
  }

  Map<String, dynamic> toJson() {
    return {
      'c': c,
    };
  }
}
