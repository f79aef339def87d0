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
  int? id;
  String? name;
  double? score;
  bool? active;

  KorvaneClassValue({
    this.id,
    this.name,
    this.score,
    this.active,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    score = json['score']?.toDouble();
    active = json['active'];
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'score': score,
      'active': active,
    };
  }
}
