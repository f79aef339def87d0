class KorvaneClass {
  List<KorvaneClassItems> items;
  int total;

  KorvaneClass({
    required this.items,
    required this.total,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      items: (json['items'] as List)
          .map((e) => KorvaneClassItems.fromJson(e))
          .toList(),
      total: json['total'] as int,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'items': items.map((e) => e.toJson()).toList(),
      'total': total,
    };
  }
}

class KorvaneClassItems {
  int a;
  String? b;

  KorvaneClassItems({
    required this.a,
    this.b,
  });

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) {
    return KorvaneClassItems(
      a: json['a'] as int,
      b: json['b']?.toString(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'b': b,
    };
  }
}
