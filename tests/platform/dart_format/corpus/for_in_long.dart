void f() {
  for (final eeeeeeeeeeeeeeeeeeeeeeeeeeeeeee in lllllllllllllllllllllllllllllllllllllllllllllllll) {}
  for (var e in l) {
    print(e);
  }
  for (final MapEntry<String, List<int>> eeeeeeeeeeeeeeeeeeeee in mmmmmmmmmmmmmmmmmmmmmmmm.entries) {}
  for (var e in l // c
  ) {}
}
