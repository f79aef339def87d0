class KorvaneClass {
  final List<KorvaneClassItems> items;

  const KorvaneClass({
    required this.items,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      items: (json['items'] as List)
          .map((e) => KorvaneClassItems.fromJson(e))
          .toList(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'items': items.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassItems {
  final int? v;
  final bool w;

  const KorvaneClassItems({
    this.v,
    required this.w,
  });

  factory KorvaneClassItems.fromJson(Map<String, dynamic> json) {
    return KorvaneClassItems(
      v: json['v'],
      w: json['w'] as bool,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'v': v,
      'w': w,
    };
  }
}
