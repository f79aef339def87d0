class KorvaneClass {
  bool? t;
  bool? f;
  List<bool>? list;

  KorvaneClass({
    this.t,
    this.f,
    this.list,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    t = json['t'];
    f = json['f'];
    if (json['list'] != null) {
      list = (json['list'] as List).map<bool>((e) => e as bool).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      't': t,
      'f': f,
      'list': list,
    };
  }
}
