class A {
List<List<VeryLongTypeNameNumberOneForTesting>?>? someVeryLongFieldNameThatIsLong;
}
