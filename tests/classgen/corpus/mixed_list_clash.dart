class KorvaneClass {
  List<dynamic>? items;
  List<String>? ok;

  KorvaneClass({
    this.items,
    this.ok,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['items'] != null) {
      items = json['items'] as List;
    }
    if (json['ok'] != null) {
      ok = (json['ok'] as List).map<String>((e) => e.toString()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'items': items,
      'ok': ok,
    };
  }
}
