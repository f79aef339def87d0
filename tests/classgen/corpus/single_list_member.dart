class KorvaneClass {
  List<String>? tags;

  KorvaneClass({
    this.tags,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['tags'] != null) {
      tags = (json['tags'] as List).map<String>((e) => e.toString()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'tags': tags,
    };
  }
}
