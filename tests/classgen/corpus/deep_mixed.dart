class KorvaneClass {
  List<KorvaneClassA>? a;

  KorvaneClass({
    this.a,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['a'] != null) {
      a = (json['a'] as List).map((e) => KorvaneClassA.fromJson(e)).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassA {
  List<KorvaneClassAB>? b;

  KorvaneClassA({
    this.b,
  });

  KorvaneClassA.fromJson(Map<String, dynamic> json) {
    if (json['b'] != null) {
      b = (json['b'] as List).map((e) => KorvaneClassAB.fromJson(e)).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'b': b?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassAB {
  List<KorvaneClassABC>? c;

  KorvaneClassAB({
    this.c,
  });

  KorvaneClassAB.fromJson(Map<String, dynamic> json) {
    if (json['c'] != null) {
      c = (json['c'] as List).map((e) => KorvaneClassABC.fromJson(e)).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'c': c?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassABC {
  List<int>? d;

  KorvaneClassABC({
    this.d,
  });

  KorvaneClassABC.fromJson(Map<String, dynamic> json) {
    if (json['d'] != null) {
      d = (json['d'] as List).map<int>((e) => e as int).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'd': d,
    };
  }
}
