class A {
  Map<String, dynamic> toJson() => {"a": a, "b": b,};
  List<int> get x => [1, 2,];
}
var f = (e) => {"a": aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, "b": bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb};
List<int> g() => [1, 2,];
