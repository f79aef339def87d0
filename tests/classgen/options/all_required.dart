class KorvaneClass {
  int id;
  String name;
  double price;
  List<String> tags;
  KorvaneClassOwner owner;
  dynamic extra;

  KorvaneClass({
    required this.id,
    required this.name,
    required this.price,
    required this.tags,
    required this.owner,
    this.extra,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'] as int,
      name: json['name'].toString(),
      price: (json['price'] as num).toDouble(),
      tags: (json['tags'] as List).map<String>((e) => e.toString()).toList(),
      owner: KorvaneClassOwner.fromJson(json['owner']),
      extra: json['extra'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'price': price,
      'tags': tags,
      'owner': owner.toJson(),
      'extra': extra,
    };
  }
}

class KorvaneClassOwner {
  int id;

  KorvaneClassOwner({
    required this.id,
  });

  factory KorvaneClassOwner.fromJson(Map<String, dynamic> json) {
    return KorvaneClassOwner(
      id: json['id'] as int,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
    };
  }
}
