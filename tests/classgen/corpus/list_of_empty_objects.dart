class KorvaneClass {
  List<KorvaneClassXs>? xs;

  KorvaneClass({
    this.xs,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['xs'] != null) {
      xs = (json['xs'] as List).map((e) => KorvaneClassXs.fromJson(e)).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'xs': xs?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassXs {
  KorvaneClassXs();

  KorvaneClassXs.fromJson(Map<String, dynamic> json) {}

  Map<String, dynamic> toJson() {
    return {};
  }
}
