class KorvaneClass {
  List<List<List<List<List<List<List<String>?>?>?>?>?>?>? deep;

  KorvaneClass({
    this.deep,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    if (json['deep'] != null) {
      deep = (json['deep'] as List)
          .map((e) => (e as List)
              .map((e) => (e as List)
                  .map((e) => (e as List)
                      .map((e) => (e as List)
                          .map((e) => (e as List)
                              .map((e) => (e as List)
                                  .map<String>((e) => e.toString())
                                  .toList())
                              .toList())
                          .toList())
                      .toList())
                  .toList())
              .toList())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'deep': deep,
    };
  }
}
