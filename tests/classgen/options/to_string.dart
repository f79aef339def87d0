class KorvaneClass {
  int? id;
  String? name;
  List<KorvaneClassItems>? items;

  KorvaneClass({
    this.id,
    this.name,
    this.items,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'],
      name: json['name']?.toString(),
      items: json['items'] != null
          ? (json['items'] as List)
              .map((e) => KorvaneClassItems.fromJson(e))
              .toList()
          : null,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'items': items?.map((e) => e.toJson()).toList(),
    };
  }

  @override
  String toString() => 'KorvaneClass(id: $id, name: $name, items: $items)';
}

class KorvaneClassItems {
  int? a;

  KorvaneClassItems({
    this.a,
  });

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) {
    return KorvaneClassItems(
      a: json['a'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
    };
  }

  @override
  String toString() => 'KorvaneClassItems(a: $a)';
}
