class A {
List<List<Map<String, int>?>?>? deep;
Map<String, List<int>>? m;
}
