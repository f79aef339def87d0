class KorvaneClass {
  KorvaneClass();

  KorvaneClass.fromJson(Map<String, dynamic> json) {}

  Map<String, dynamic> toJson() {
    return {};
  }
}
