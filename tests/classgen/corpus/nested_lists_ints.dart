class KorvaneClass {
  List<List<int>?>? matrix;
  List<List<List<int>?>?>? cube;

  KorvaneClass({
    this.matrix,
    this.cube,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['matrix'] != null) {
      matrix = (json['matrix'] as List)
          .map((e) => (e as List).map<int>((e) => e as int).toList())
          .toList();
    }
    if (json['cube'] != null) {
      cube = (json['cube'] as List)
          .map((e) => (e as List)
              .map((e) => (e as List).map<int>((e) => e as int).toList())
              .toList())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'matrix': matrix,
      'cube': cube,
    };
  }
}
