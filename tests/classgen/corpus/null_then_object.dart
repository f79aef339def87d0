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
  KorvaneClassValueK? k;

  KorvaneClassValue({
    this.k,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    k = json['k'] != null ? KorvaneClassValueK.fromJson(json['k']) : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'k': k?.toJson(),
    };
  }
}

class KorvaneClassValueK {
  int? v;
  List<int>? w;

  KorvaneClassValueK({
    this.v,
    this.w,
  });

  KorvaneClassValueK.fromJson(Map<String, dynamic> json) {
    v = json['v'];
    if (json['w'] != null) {
      w = (json['w'] as List).map<int>((e) => e as int).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'v': v,
      'w': w,
    };
  }
}
