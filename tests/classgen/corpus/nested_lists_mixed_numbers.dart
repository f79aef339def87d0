class KorvaneClass {
  List<List<double>?>? points;
  List<double>? values;

  KorvaneClass({
    this.points,
    this.values,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['points'] != null) {
      points = (json['points'] as List)
          .map((e) => (e as List).map<double>((e) => e.toDouble()).toList())
          .toList();
    }
    if (json['values'] != null) {
      values =
          (json['values'] as List).map<double>((e) => e.toDouble()).toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'points': points,
      'values': values,
    };
  }
}
