class KorvaneClass {
  int? id;
  String? name;

  KorvaneClass({
    this.id,
    this.name,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
    };
  }
}
