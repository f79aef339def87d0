class KorvaneClass {
  KorvaneClass();

  KorvaneClass.fromJson() {}

  toJson() {}
}
