Map<String, dynamic> toJson() {
return {'a': a, 'b': b};
}
